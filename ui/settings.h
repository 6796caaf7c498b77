// The per-user settings store: application = the program's title, section
// "Settings", text values.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace kavu::ui {

// Where the store is kept: in the user's registry hive on Windows
// (HKEY_CURRENT_USER\Software\KAVU\KAVU\Settings), in an INI file elsewhere.
#ifdef _WIN32
inline constexpr QSettings::Format kSettingsFormat = QSettings::NativeFormat;
#else
inline constexpr QSettings::Format kSettingsFormat = QSettings::IniFormat;
#endif

class SettingsStore {
 public:
  SettingsStore();
  ~SettingsStore();
  QString read(const char* key, const QString& fallback) const;
  void write(const char* key, const QString& value);

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace kavu::ui
