/*
 * Filters Qt's messages by type through one process-wide handler, passing only fatal ones to
 * stderr.
 */
#include "io/qtmessages.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace {

void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) return;
  const QByteArray text = message.toLocal8Bit();
  std::fprintf(stderr, "%s\n", text.constData());
  // Qt aborts once this returns, and abort need not flush buffered output.
  std::fflush(stderr);
}

}  // namespace

void KeepQtMessagesOffTerminal() { qInstallMessageHandler(QuietHandler); }
