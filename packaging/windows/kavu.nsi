; The installer of kavu for Windows, built with makensis by the build's
; "installer" target (tools/windows-installer.sh gives the defines below):
;   VERSION  the program's version          OUTFILE  the installer to write
;   SOURCE   the folder laid out for users   ICON     the program's icon
;   FILES    the generated list of File lines, UNFILES the matching Delete lines
;
; Without administrator rights it installs for the user alone: into
; %LOCALAPPDATA%\Programs\kavu, with its Start-menu entries, file types and
; uninstall entry under HKEY_CURRENT_USER. Run elevated, it installs for every
; user (Program Files, HKEY_LOCAL_MACHINE). /CurrentUser or /AllUsers chooses
; the one or the other; /S installs without asking (with the ticked parts);
; /D=FOLDER, last on the command line, names the folder.
; The uninstaller removes the files and entries made here and nothing else:
; the user's data and settings (HKCU\Software\KAVU) stay.

Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define APP kavu
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\kavu"
!define PROGID kavu.survey

Name "kavu ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\kavu"
BrandingText "kavu ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 ProductName "kavu"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileDescription "kavu ${VERSION} setup"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 LegalCopyright "GPL-3.0-or-later"

Var AllUsers

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\kavu.exe"
!insertmacro MUI_PAGE_LICENSE "${SOURCE}/LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Vietnamese"
!insertmacro MUI_LANGUAGE "English"

LangString SecProgram ${LANG_VIETNAMESE} "Chương trình kavu"
LangString SecProgram ${LANG_ENGLISH} "The kavu program"
LangString SecMenu ${LANG_VIETNAMESE} "Mục trong menu Start"
LangString SecMenu ${LANG_ENGLISH} "Start-menu entries"
LangString SecTypes ${LANG_VIETNAMESE} "Mở các file máy đo (.sdr .gre .obs .set .idx .tcm) bằng kavu"
LangString SecTypes ${LANG_ENGLISH} "Open instrument files (.sdr .gre .obs .set .idx .tcm) with kavu"
LangString SecAsc ${LANG_VIETNAMESE} "Mở cả file .asc bằng kavu (các chương trình khác cũng dùng .asc)"
LangString SecAsc ${LANG_ENGLISH} "Open .asc files with kavu too (other programs use .asc as well)"
LangString HelpName ${LANG_VIETNAMESE} "kavu - Hướng dẫn"
LangString HelpName ${LANG_ENGLISH} "kavu - Help"
LangString TypeName ${LANG_VIETNAMESE} "Số liệu đo kavu"
LangString TypeName ${LANG_ENGLISH} "kavu survey data"

; The extensions the window opens: registered as a type of kavu's own, and
; made the default only where no other program has claimed the extension.
!macro RegisterType EXT
  WriteRegStr SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}" ""
  ReadRegStr $0 SHCTX "Software\Classes\.${EXT}" ""
  ${If} $0 == ""
    WriteRegStr SHCTX "Software\Classes\.${EXT}" "" "${PROGID}"
  ${EndIf}
!macroend
!macro UnregisterType EXT
  DeleteRegValue SHCTX "Software\Classes\.${EXT}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXT}\OpenWithProgids"
  ReadRegStr $0 SHCTX "Software\Classes\.${EXT}" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.${EXT}" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXT}"
!macroend

Section "!$(SecProgram)" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "kavu ${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kavu.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "kavu project"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(SecMenu)" SecMenu
  CreateDirectory "$SMPROGRAMS\kavu"
  CreateShortcut "$SMPROGRAMS\kavu\kavu.lnk" "$INSTDIR\kavu.exe" "" "$INSTDIR\kavu.exe" 0
  CreateShortcut "$SMPROGRAMS\kavu\$(HelpName).lnk" "$INSTDIR\kavu-help.html"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpShortcut" "$SMPROGRAMS\kavu\$(HelpName).lnk"
SectionEnd

Section "$(SecTypes)" SecTypes
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "$(TypeName)"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\kavu.exe,0"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\kavu.exe" "%1"'
  !insertmacro RegisterType sdr
  !insertmacro RegisterType gre
  !insertmacro RegisterType obs
  !insertmacro RegisterType set
  !insertmacro RegisterType idx
  !insertmacro RegisterType tcm
SectionEnd

Section /o "$(SecAsc)" SecAsc
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "$(TypeName)"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\kavu.exe,0"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\kavu.exe" "%1"'
  !insertmacro RegisterType asc
SectionEnd

Section "-notify"
  ; Explorer reads the file types again.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Function .onInit
  ${GetParameters} $R0
  StrCpy $AllUsers 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ; A folder given with /D= is kept.
  ${If} $AllUsers == 1
    ${If} $INSTDIR == "$LOCALAPPDATA\Programs\kavu"
      StrCpy $INSTDIR "$PROGRAMFILES64\kavu"
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Function un.onInit
  ; Installed for every user when the machine's uninstall entry names this
  ; folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "HelpShortcut"
  ${If} $0 != ""
    Delete "$0"
  ${EndIf}
  Delete "$SMPROGRAMS\kavu\kavu.lnk"
  RMDir "$SMPROGRAMS\kavu"

  !insertmacro UnregisterType sdr
  !insertmacro UnregisterType gre
  !insertmacro UnregisterType obs
  !insertmacro UnregisterType set
  !insertmacro UnregisterType idx
  !insertmacro UnregisterType tcm
  !insertmacro UnregisterType asc
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
