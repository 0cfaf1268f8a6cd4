// The clipboard's text.
#include <haldenui/HClipboard.h>

#include "HaldenQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// Reads, replaces and clears the text of the application's clipboard through Qt, so a
// QGuiApplication must exist before those calls; text of zero length counts as none, and no method
// here uses the stored owner.
HClipboard::HClipboard(HWindow* owner) : owner_(owner) {}

bool HClipboard::hasText() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

HString HClipboard::text() const { return haldenui::fromQt(QGuiApplication::clipboard()->text()); }

HClipboard& HClipboard::setText(const char* text) {
  QGuiApplication::clipboard()->setText(haldenui::toQt(text));
  return *this;
}

HClipboard& HClipboard::empty() {
  QGuiApplication::clipboard()->clear();
  return *this;
}
