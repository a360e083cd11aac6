/*
 * Prepares text for display: characters that would be invisible or disturb the layout become
 * escapes, long text is cut with an ellipsis, phrases become sentences, and raw bytes are decoded.
 */
#include "io/usertext.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// Controls, line separators, bidirectional marks and the byte order mark, which could break a line
// or reorder the text around them.
bool NeedsEscape(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

QString Escaped(char16_t c) {
  // A byte of a file name that is not UTF-8 (DecodedPath) shows as that byte.
  if (c >= 0xDC80 && c <= 0xDCFF) c = static_cast<char16_t>(c - 0xDC00);
  const QString hex = QString::number(c, 16).toUpper();
  return c <= 0xFF ? QStringLiteral("\\x") + hex.rightJustified(2, u'0') : QStringLiteral("\\u") + hex.rightJustified(4, u'0');
}

}  // namespace

QString ReadableText(QStringView text, qsizetype maxChars) {
  QString out;
  out.reserve(std::min<qsizetype>(text.size(), maxChars) + 1);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
    QString piece = NeedsEscape(c) || (!pair && QChar::isSurrogate(c)) ? Escaped(c) : QString(QChar(c));
    // A surrogate pair is one character and is never split.
    if (pair) piece += text[++i];
    // Room for the "…" unless this is the last character.
    const qsizetype room = i + 1 == text.size() ? maxChars : maxChars - 1;
    // A piece goes in whole or not at all, so no escape is cut: with maxChars 5, "abcde" stays and
    // "abcdef" gives "abcd…".
    if (out.size() + piece.size() > room) return out + QStringLiteral("…");
    out += piece;
  }
  return out;
}

QString AsSentence(const QString& phrase) {
  if (phrase.isEmpty()) return phrase;
  QString s = phrase;
  s[0] = s[0].toUpper();
  if (!s.endsWith(u'.')) s += u'.';
  return s;
}

QString DecodeTextLine(QByteArrayView bytes) {
  bool ascii = true;
  for (const char c : bytes) ascii &= static_cast<unsigned char>(c) < 0x80;
  if (ascii) return QString::fromLatin1(bytes);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  // One invalid sequence turns the whole line to Latin-1, which has a character for every byte.
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
