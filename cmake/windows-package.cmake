# The Windows window's folder, installer and zip (preset "windows"):
#   build/windows/kavu-VERSION/          the folder a user runs the programs from
#   build/windows/kavu-setup-VERSION.exe the installer (NSIS)
#   build/windows/kavu-VERSION-windows.zip
find_program(KAVU_MAKENSIS makensis REQUIRED)
find_program(KAVU_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KAVU_ICOTOOL icotool REQUIRED)
find_program(KAVU_ZIP zip REQUIRED)

# The icon, in the window's program and shown by the installer.
set(ico ${CMAKE_BINARY_DIR}/kavu.ico)
add_custom_command(OUTPUT ${ico}
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/windows-icon.sh ${PROJECT_SOURCE_DIR}/packaging/kavu.svg ${ico}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/kavu.svg ${PROJECT_SOURCE_DIR}/tools/windows-icon.sh
  VERBATIM)
set(rc ${CMAKE_BINARY_DIR}/kavu.rc)
file(CONFIGURE OUTPUT ${rc} @ONLY CONTENT [[
IDI_ICON1 ICON "@ico@"
1 VERSIONINFO
FILEVERSION @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,0,0
PRODUCTVERSION @PROJECT_VERSION_MAJOR@,@PROJECT_VERSION_MINOR@,0,0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "FileDescription", "kavu detail survey\0"
      VALUE "ProductName", "kavu\0"
      VALUE "ProductVersion", "@PROJECT_VERSION@\0"
      VALUE "LegalCopyright", "GPL-3.0-or-later\0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
]])
add_custom_target(kavu_icon DEPENDS ${ico})
set_source_files_properties(${rc} DIRECTORY ${PROJECT_SOURCE_DIR}/ui ${PROJECT_SOURCE_DIR}/cli
                            PROPERTIES OBJECT_DEPENDS ${ico})
# The window is a Windows program (no console); Qt gives it its WinMain.
target_sources(kavu PRIVATE ${rc})
set_target_properties(kavu PROPERTIES WIN32_EXECUTABLE ON)
target_sources(kavu-cli PRIVATE ${rc})
add_dependencies(kavu kavu_icon)
add_dependencies(kavu-cli kavu_icon)

# The licence with Windows line ends, for the installer's page and Notepad.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE ${CMAKE_BINARY_DIR}/LICENSE.txt "${licence}")
# The help, also under a name that Windows opens in a browser (the Start
# menu's entry); the window reads kavu.hlp.
configure_file(${PROJECT_SOURCE_DIR}/ui/kavu.hlp ${CMAKE_BINARY_DIR}/kavu-help.html COPYONLY)

# The window's Vietnamese translation (its own texts and Qt's), compiled by the
# host's lrelease: the file is the same on every system.
find_program(KAVU_LRELEASE lrelease PATHS /usr/lib/qt6/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
             REQUIRED)
set(qm ${CMAKE_BINARY_DIR}/kavu_vi.qm)
add_custom_command(OUTPUT ${qm}
  COMMAND ${KAVU_LRELEASE} -silent ${PROJECT_SOURCE_DIR}/ui/kavu_vi.ts -qm ${qm}
  DEPENDS ${PROJECT_SOURCE_DIR}/ui/kavu_vi.ts
  VERBATIM)

set(folder ${CMAKE_BINARY_DIR}/kavu-${PROJECT_VERSION})
list(JOIN KAVU_RUNTIME_DIRS ":" runtime)
set(data ${CMAKE_BINARY_DIR}/LICENSE.txt ${PROJECT_SOURCE_DIR}/ui/kavu.hlp
         ${CMAKE_BINARY_DIR}/kavu-help.html ${qm} ${KAVU_FONTS} ${KAVU_PROJ_DB})
# The GeoPackage and shapefile writer's module, beside the programs.
set(modules)
if(TARGET kavu_gdal)
  set(modules $<TARGET_FILE:kavu_gdal>)
endif()
add_custom_command(OUTPUT ${folder}/kavu.exe ${folder}/kavu-cli.exe
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/windows-deploy.sh ${folder} ${KAVU_QT_PREFIX} ${runtime}
          $<TARGET_FILE:kavu> $<TARGET_FILE:kavu-cli> ${modules} ${data}
  DEPENDS kavu kavu-cli ${modules} ${data} ${PROJECT_SOURCE_DIR}/tools/windows-deploy.sh
  COMMENT "Laying out ${folder}"
  VERBATIM)
add_custom_target(windows_folder ALL DEPENDS ${folder}/kavu.exe)

set(setup ${CMAKE_BINARY_DIR}/kavu-setup-${PROJECT_VERSION}.exe)
add_custom_command(OUTPUT ${setup} ${CMAKE_BINARY_DIR}/kavu-${PROJECT_VERSION}-windows.zip
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/windows-installer.sh ${folder} ${PROJECT_VERSION} ${ico}
          ${CMAKE_BINARY_DIR}
  DEPENDS ${folder}/kavu.exe ${ico} ${PROJECT_SOURCE_DIR}/packaging/windows/kavu.nsi
          ${PROJECT_SOURCE_DIR}/tools/windows-installer.sh
  COMMENT "Building ${setup}"
  VERBATIM)
add_custom_target(windows_installer ALL DEPENDS ${setup})
