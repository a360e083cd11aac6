// Outside text (tokens of a file, names, paths, option values) as it appears in the
// program's messages and captions: readable, bounded, and unable to disturb a line.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A quoted token is cut to this many characters; a name in a caption to the second.
inline constexpr qsizetype kQuotedTextMaxChars = 40;
inline constexpr qsizetype kCaptionNameMaxChars = 60;

// Control characters (NUL included), line and paragraph separators and direction
// overrides are written as "\xHH" or "\uHHHH", and so is a lone surrogate (a byte of a
// file name that is not UTF-8 shows as "\xHH" with that byte); a text longer than `maxChars` (after
// that) is cut and ends in "…".
QString ReadableText(QStringView text, qsizetype maxChars = kQuotedTextMaxChars);

// A reason phrase ("filen finnes ikke") as a sentence: first letter upper case, full stop.
QString AsSentence(const QString& phrase);

// One line of a file as text: UTF-8 when its bytes are valid UTF-8, else Latin-1
// (older instruments and editors write names and comments in it). Decided per line,
// so a file that mixes the two reads right everywhere.
QString DecodeTextLine(QByteArrayView bytes);
