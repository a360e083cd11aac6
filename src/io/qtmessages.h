// Qt's own diagnostics ("QStandardPaths: XDG_RUNTIME_DIR not set", "libpng error: …")
// are English notes for developers; the program says what matters in its own words.
#pragma once

// Installs a message handler that keeps Qt's debug, info, warning and critical
// messages off the terminal; a fatal message is still printed before Qt aborts.
// Both executables call this first thing in main.
void KeepQtMessagesOffTerminal();
