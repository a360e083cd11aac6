// Runs the built vindulo-cli next to the test program and collects what it printed.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

#include "support/gui_app.h"

struct TCliRun {
  // Stays -1 when the program is missing or does not finish; -2 means it crashed.
  int Code = -1;
  QString Out;
  QString Err;
};

// `prepare` may change the process before it starts (environment, output file, limits).
inline TCliRun RunVinduloCli(const QStringList& args, const QString& locale = QStringLiteral("C"),
                             const std::function<void(QProcess&, QProcessEnvironment&)>& prepare = {}) {
  // Comes first because applicationDirPath() below needs an application object.
  EnsureGuiApplication();
#ifdef _WIN32
  const QString program = QCoreApplication::applicationDirPath() + "/vindulo-cli.exe";
#else
  const QString program = QCoreApplication::applicationDirPath() + "/vindulo-cli";
#endif
  TCliRun run;
  if (!QFileInfo::exists(program)) {
    // Marks the test failed without leaving it, so the caller still gets a result, with Code -1
    // and empty texts.
    ADD_FAILURE() << "vindulo-cli is not built next to the test program: " << program.toStdString();
    return run;
  }
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", locale);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // Runs after the defaults so it can override them; variables must go into env, which replaces
  // any environment set on the process itself.
  if (prepare) prepare(p, env);
  p.setProcessEnvironment(env);
  p.start(program, args);
  // Waits up to 120 s; also false when the program could not start.
  if (!p.waitForFinished(120000)) {
    ADD_FAILURE() << "vindulo-cli did not finish";
    return run;
  }
  run.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  // Empty if `prepare` sent standard output to a file.
  run.Out = QString::fromUtf8(p.readAllStandardOutput());
  run.Err = QString::fromUtf8(p.readAllStandardError());
  return run;
}
