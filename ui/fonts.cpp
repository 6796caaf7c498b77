#include "ui/fonts.h"

#ifdef KAVU_OWN_FONTS
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#endif

namespace kavu::ui {

void LoadOwnFonts() {
#ifdef KAVU_OWN_FONTS
  const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  for (const QString& name : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
    QFontDatabase::addApplicationFont(folder.filePath(name));
  }
#endif
}

}  // namespace kavu::ui
