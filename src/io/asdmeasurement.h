// AntScope2's own measurement file (.asd): JSON with the points as frequency in MHz and
// R and X in ohms. Takes the text as io/measurement hands it over and fails as the other
// readers do: false, a Norwegian message ("Linje N: …"), `data` and `refOhm` untouched.
#pragma once

#include <QByteArrayView>
#include <QString>

#include "io/touchstone.h"

bool LoadAsdMeasurement(QByteArrayView text, TS1PData& data, double& refOhm, QString& error,
                        TS1PReadControl* control = nullptr);
