// Design pixels of the right column (margins, spacings, the width of a field) and the
// texts of its group headers, shared by the panels' layouts.
#pragma once

#include <array>

#include "app/settings.h"

namespace design {

inline constexpr int kGroupLeft = 8;
inline constexpr int kGroupWidth = 334;
inline constexpr int kLabelX = 8;
inline constexpr int kLabelW = 188;
inline constexpr int kFieldX = 200;
inline constexpr int kFieldW = 126;
inline constexpr int kRow = 26;  // row pitch
inline constexpr int kEditH = 23;
inline constexpr int kHeaderH = 22;
inline constexpr int kGap = 6;

// The bottom panel's designed height.
inline constexpr int kBottomPanelHeight = 295;

// "Under musepekeren", the group kept below the scrolling part of the column.
inline constexpr int kInfoGroup = 6;

// "&" marks the letter that, with Alt, brings the focus to the group's header.
inline constexpr std::array<const char*, kGroupCount> kGroupTitles = {
    QT_TRANSLATE_NOOP("TMainForm", "Tuner &og frekvens"),
    QT_TRANSLATE_NOOP("TMainForm", "&Bånd"),
    QT_TRANSLATE_NOOP("TMainForm", "Tuner&data (L, C, releer og minimum L)"),
    QT_TRANSLATE_NOOP("TMainForm", "&Antenne"),
    QT_TRANSLATE_NOOP("TMainForm", "Fødekabe&l mellom antenne og tuner"),
    QT_TRANSLATE_NOOP("TMainForm", "Ta&p og effekt"),
    QT_TRANSLATE_NOOP("TMainForm", "&Under musepekeren")};

}  // namespace design
