// Outside text (tokens of a file, names, paths, option values) as it appears in the
// program's messages and captions: readable, bounded, and unable to disturb a line.
#pragma once

#include <QString>
#include <QStringView>

// A quoted token is cut to this many characters; a name in a caption to the second.
inline constexpr qsizetype kQuotedTextMaxChars = 40;
inline constexpr qsizetype kCaptionNameMaxChars = 60;

// Control characters (NUL included), line and paragraph separators and direction
// overrides are written as "\xHH" or "\uHHHH"; a text longer than `maxChars` (after
// that) is cut and ends in "…".
QString ReadableText(QStringView text, qsizetype maxChars = kQuotedTextMaxChars);

// A reason phrase ("filen finnes ikke") as a sentence: first letter upper case, full stop.
QString AsSentence(const QString& phrase);
