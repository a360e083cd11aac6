// What leaves the window with the user: the names a save dialog proposes, where it
// starts, the extension a picture gets, and the lines that say what a copied readout
// or a saved cable-length picture shows (tuner, frequency, antenna, feed line, losses).
#pragma once

#include <QString>

#include "app/sweep.h"
#include "app/windowfields.h"
#include "core/cabledata.h"
#include "core/complex.h"
#include "core/tunerloss.h"
#include "io/touchstone.h"

// A part of a proposed file name made from a tuner's or a measurement's name by the rule
// own-tuner files are named by (lower case, ASCII, safe on Windows), at most `maxChars`
// characters; " (endret)" is added to a modified tuner's name first.
QString ExportNamePart(const QString& name, bool modified = false, qsizetype maxChars = 80);

// "kart_<tuner>_<f>MHz.png": the map of a tuner (empty name: the custom binary tuner)
// at a frequency, written with "." ("kart_rele-l_8x8_for_1_kw_7.100MHz.png").
QString MapPictureName(const QString& tunerName, bool modified, double freqHz);
// "kabellengde_<tuner>_<measurement>.png": the cable-length diagram of a tuner over the
// measurement file `measurementPath` (its name without folder and extension).
QString SweepPictureName(const QString& tunerName, bool modified, const QString& measurementPath);

// The path a save dialog starts with: `name` in `lastFolder` when that still is a
// folder, otherwise in `fallbackFolder`.
QString ExportStartPath(const QString& lastFolder, const QString& fallbackFolder, const QString& name);
// The path with ".<extension>" added unless its file name already ends so (in any case).
QString WithExtension(const QString& path, const QString& extension);

// The caption of a saved cable-length picture: what the window's caption says of the
// diagram without the hint about clicking, then the tuner, the measurement and where it
// was measured, on a line of their own.
QString SweepPictureCaption(const TSweepResult& sweep, const TWindowFields& fields, const QString& tunerName,
                            bool modified, const QString& measurementPath);

// Everything a copied readout says it was computed with.
struct TReadoutContext {
  double FreqHz = 0.0;
  QString TunerName;  // empty: the custom binary tuner
  bool Modified = false;
  bool UsesTypedImpedance = false;
  bool UsesMeasurement = false;
  complex TypedZ;
  QString MeasurementPath;   // empty when none is loaded
  bool MeasuredInShack = false;
  const TS1PData* Measurement = nullptr;
  TFeedSpec Feed;
  TLossSpec Loss;
};
// The lines above a copied readout ("\n"-separated, none after the last): "Frekvens: …",
// "Tuner: …", one "Antenne: …" line per antenna in use (the typed impedance, or the
// measurement file with where it was measured and its impedance at the frequency),
// "Fødekabel: …" and "Tap og effekt: …".
QString ReadoutContextText(const TReadoutContext& context);

// "Kopier verdiene" of the cable-length page: the header "Lengde (m)" and the band
// names, one row per length with the length to 0.01 m and each band's worst best SWR
// as the window shows it (SwrCellText: to 0.01, "> 100" from 100 on), in the user's
// notation, tab-separated; empty when no band is drawn.
QString SweepCopyText(const TSweepResult& sweep);
