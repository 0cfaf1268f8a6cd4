// The file and font dialogs, modal while their constructor runs.
#include <haldenui/HDialogs.h>
#include <haldenui/HWindow.h>

#include "HaldenQt.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

using haldenui::layerText;
using haldenui::toQt;

namespace {
// The owner is preferred and the parent is the fallback. Either way the dialog hangs on the
// top-level window around the widget, not on the control itself. With neither valid the dialog has
// no parent.
QWidget* dialogParent(HWindow* owner, HWindow* parent) {
  if (HWindow::isValid(owner))
    return owner->widget()->window();
  if (HWindow::isValid(parent))
    return parent->widget()->window();
  return nullptr;
}
} // namespace

// Builds the dialog, runs it and keeps the outcome in ok_ and fileName_. The name is written only
// when a file was accepted, so callers look at ok_ first.
HFileDialog::HFileDialog(HWindow* parent, HWindow* owner, const Settings& settings) {
  auto* dialog = new QFileDialog(dialogParent(owner, parent));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setWindowTitle(settings.title.length() ? toQt(settings.title)
                                                 : toQt(layerText(settings.save ? haldenui::textFileSave
                                                                                : haldenui::textFileOpen)));
  dialog->setAcceptMode(settings.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving must accept a name that does not exist yet, while opening must not.
  dialog->setFileMode(settings.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!settings.confirmOverwrite)
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
  if (settings.filter.length())
    dialog->setNameFilter(toQt(settings.filter));
  // A name without a folder is proposed in the user's documents, not wherever the client was
  // started from.
  const QString proposed = QFile::decodeName(settings.fileName.c_str());
  // Saving "notes.txt" starts in the documents folder, but "sub/notes.txt" has a slash and is left
  // alone. An empty name has no slash either, so it starts there too. An open dialog is not moved.
  if (settings.save && !proposed.contains('/')) {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The location can be unknown, or named but not yet created. The home folder serves in both
    // cases.
    if (documents.isEmpty() || !QDir(documents).exists())
      documents = QDir::homePath();
    dialog->setDirectory(documents);
  }
  if (!proposed.isEmpty())
    dialog->selectFile(proposed);
  haldenui::runDialog(dialog, [this](QDialog* done) {
    auto* files = static_cast<QFileDialog*>(done);
    // Acceptance alone is not enough: constFirst() below needs a list that is not empty.
    ok_ = files->result() == QDialog::Accepted && !files->selectedFiles().isEmpty();
    if (!ok_)
      return;
    // Turns the name back into the file system's 8-bit encoding, the reverse of decodeName above.
    const QByteArray name = QFile::encodeName(files->selectedFiles().constFirst());
    fileName_ = HString(name.constData(), static_cast<std::size_t>(name.size()));
  });
}

// font_ starts as the caller's font and is replaced only on acceptance, so after a cancel it still
// holds the font that was passed in.
HFontDialog::HFontDialog(HWindow* parent, HWindow* owner, const Settings& settings) : font_(settings.font) {
  auto* dialog = new QDialog(dialogParent(owner, parent));
  dialog->setObjectName("HFontDialog");
  dialog->setWindowTitle(settings.title.length() ? toQt(settings.title) : toQt(layerText(haldenui::textFontTitle)));
  auto* layout = new QVBoxLayout(dialog);
  auto* form = new QFormLayout;
  auto* face = new QFontComboBox(dialog);
  face->setObjectName("face");
  if (settings.fixedWidthOnly)
    face->setFontFilters(QFontComboBox::MonospacedFonts);
  face->setCurrentFont(settings.font.asQFont());
  auto* size = new QSpinBox(dialog);
  size->setObjectName("size");
  size->setRange(4, 96);
  // Sizes below 4 are raised here, and the spin box holds larger ones to its range: 0 shows as 4
  // and 120 as 96.
  size->setValue(static_cast<int>(std::max(settings.font.pointSize(), 4UL)));
  auto* bold = new QCheckBox(toQt(layerText(haldenui::textFontBold)), dialog);
  bold->setObjectName("bold");
  bold->setChecked(settings.font.isBold());
  auto* italic = new QCheckBox(toQt(layerText(haldenui::textFontItalic)), dialog);
  italic->setObjectName("italic");
  italic->setChecked(settings.font.isItalic());
  form->addRow(toQt(layerText(haldenui::textFontName)), face);
  form->addRow(toQt(layerText(haldenui::textFontSize)), size);
  form->addRow(bold);
  form->addRow(italic);
  layout->addLayout(form);
  auto* preview = new QLabel(settings.previewText.length() ? toQt(settings.previewText)
                                                           : toQt(layerText(haldenui::textFontPreview)),
                             dialog);
  preview->setObjectName("preview");
  layout->addWidget(preview);
  // Both the preview and the result come from this one function, so the user gets the font that
  // was shown. It starts from the chosen face and puts size, bold and italic on top.
  auto chosen = [&] {
    QFont f = face->currentFont();
    f.setPointSize(size->value());
    f.setBold(bold->isChecked());
    f.setItalic(italic->isChecked());
    return f;
  };
  // This refers to the constructor's locals, chosen included, so it may run only while the
  // constructor does. The connections below name the dialog as their context and therefore end
  // with it.
  auto update = [&] { preview->setFont(chosen()); };
  QObject::connect(face, &QFontComboBox::currentFontChanged, dialog, update);
  QObject::connect(size, &QSpinBox::valueChanged, dialog, update);
  QObject::connect(bold, &QCheckBox::toggled, dialog, update);
  QObject::connect(italic, &QCheckBox::toggled, dialog, update);
  // The starting values were set before the signals were connected, so the preview needs this
  // first call to show them.
  update();
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* okButton = new QPushButton(toQt(layerText(haldenui::textOk)), dialog);
  okButton->setObjectName("1");
  okButton->setDefault(true);
  auto* cancelButton = new QPushButton(toQt(layerText(haldenui::textCancel)), dialog);
  cancelButton->setObjectName("2");
  QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
  row->addWidget(okButton);
  row->addWidget(cancelButton);
  layout->addLayout(row);
  // The font is read from the controls inside the callback, where the dialog is still there to be
  // asked.
  haldenui::runDialog(dialog, [&](QDialog* done) {
    ok_ = done->result() == QDialog::Accepted;
    if (ok_)
      font_ = HFont(chosen());
  });
}
