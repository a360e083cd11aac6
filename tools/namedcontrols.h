// The window's controls and model by their object names, for the tools that drive the
// window: a name that is missing or of another kind ends the tool with a message.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/windowmodel.h"

template <class T>
T& Control(const QObject& window, const char* name) {
  T* found = dynamic_cast<T*>(window.findChild<QObject*>(QString::fromLatin1(name)));
  if (!found) {
    std::fprintf(stderr, "vinduet har ingen kontroll «%s» av riktig slag\n", name);
    std::exit(5);
  }
  return *found;
}

inline TWindowModel& Model(const QObject& window) { return Control<TWindowModel>(window, "windowModel"); }

// The map is drawn in full and no calculation waits to start.
inline bool MapDone(const QObject& window) {
  const TWindowModel& model = Model(window);
  return model.CalcCount() > 0 && !model.MapRunning() && !Control<QTimer>(window, "tmrAuto").isActive();
}
