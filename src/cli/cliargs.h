// The command line of vindulo-cli: a command, its options and its file arguments.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Exit codes scripts rely on.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFile = 1;   // a file cannot be read (or written)
inline constexpr int kExitUsage = 2;  // the command line is wrong

struct TCliArgs {
  QString Command;                // "point", "map", "s1p", "tuners" or "help"
  QMap<QString, QString> Values;  // option name without "--" → its value ("" for a switch)
  QStringList Files;              // arguments that are not options
  QMap<QString, QStringList> Lists;  // every value of an option that may be given more than once

  QStringList List(const QString& name) const { return Lists.value(name); }

  bool Has(const QString& name) const { return Values.contains(name); }
  QString Value(const QString& name) const { return Values.value(name); }
};

// False with a message in Norwegian when the command line cannot be used.
bool ParseCliArgs(const QStringList& args, TCliArgs& out, QString& error);

// Reading option values. Each returns false with a message naming the option when the
// text is not a number or lies outside [min, max]; an absent option leaves `value` alone.
bool OptionNumber(const TCliArgs& args, const char* name, double min, double max, double& value, QString& error);
bool OptionInteger(const TCliArgs& args, const char* name, int min, int max, int& value, QString& error);
// "a,b" with two numbers.
bool OptionPair(const TCliArgs& args, const char* name, double& a, double& b, QString& error);

QString HelpText();
