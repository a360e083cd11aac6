// Measurements as antenna analysers and their programs export them besides Touchstone:
// CSV (AntScope2, NanoVNA-App, vna/J and its ZPlots file, LibreVNA, AIM4170 and any file
// whose column names say frequency with R and X, with Γ, with return loss and phase, or
// with |Z| and its angle). It takes the file's text as io/measurement hands it over
// (UTF-8 or Latin-1, byte-order mark removed) and fails as the Touchstone reader does:
// false, a Norwegian message, `data` and `refOhm` untouched.
#pragma once

#include <QByteArrayView>
#include <QString>

#include "io/touchstone.h"

bool LoadCsvMeasurement(QByteArrayView text, TS1PData& data, double& refOhm, QString& error,
                        TS1PReadControl* control = nullptr);
