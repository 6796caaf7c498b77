/*
 * Holds two start-up helpers. ChooseFontEngine() detects Wine by looking for ntdll's export
 * wine_get_version and picks Qt's FreeType engine before the application object exists.
 * LoadOwnFonts() registers the .ttf files of the folder beside the program.
 */
#include "ui/fonts.h"

#ifdef KAVU_OWN_FONTS
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#endif
#ifdef _WIN32
#include <windows.h>

#include <QtGlobal>
#endif

namespace kavu::ui {

void ChooseFontEngine() {
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  // A platform the user already set in QT_QPA_PLATFORM is left untouched.
  if (wine && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
  }
#endif
}

void LoadOwnFonts() {
#ifdef KAVU_OWN_FONTS
  const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  // A file Qt cannot load is passed over, because the returned font id is not checked.
  for (const QString& name : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
    QFontDatabase::addApplicationFont(folder.filePath(name));
  }
#endif
}

}  // namespace kavu::ui
