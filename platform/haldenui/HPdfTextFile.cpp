// A laid-out text (lines end with CR LF or LF, pages with a form feed) written as a PDF file.
#include <haldenui/HPrintSpooler.h>

#include "HaldenQt.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <string_view>

bool HPrintSpooler::writeTextAsPdf(const HString& path, const HString& text, const HFont& font) {
  // Written beside the file and moved over it whole, so that a failed write leaves no torn file.
  const QString target = QFile::decodeName(path.c_str());
  const QString partial = target + QStringLiteral(".partial");
  bool drawn = false;
  {
    QPdfWriter writer(partial);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("kyt"));
    QPainter painter;
    if (painter.begin(&writer)) {
      painter.setFont(QFont(font.asQFont(), &writer));
      const QFontMetrics metrics(painter.font(), &writer);
      const int pageHeight = painter.viewport().height();
      int y = metrics.ascent();
      const std::string_view all = text.view();
      std::size_t start = 0;
      while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
          end = all.size();
        std::string_view line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
          line.remove_suffix(1);
        // A form feed starts a new page; text after it on the line goes on that page.
        for (std::size_t feed = line.find('\f'); feed != std::string_view::npos; feed = line.find('\f')) {
          if (feed > 0)
            painter.drawText(0, y, QString::fromLatin1(line.data(), static_cast<qsizetype>(feed)));
          writer.newPage();
          y = metrics.ascent();
          line.remove_prefix(feed + 1);
        }
        if (y > pageHeight) {
          writer.newPage();
          y = metrics.ascent();
        }
        painter.drawText(0, y, QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
        y += metrics.lineSpacing();
        start = end + 1;
      }
      drawn = painter.end();
    }
  }
  if (!drawn) {
    QFile::remove(partial);
    return false;
  }
  return std::rename(QFile::encodeName(partial).constData(), path.c_str()) == 0 || (QFile::remove(partial), false);
}
