; The installer: makensis -DVERSION=<version> -DQUELLE=<program folder> -DAUSGABE=<setup.exe>
; The program goes into its own folder under "Programme", with entries in the Start menu and on the
; desktop. The uninstaller removes only that folder and the entries: the user's data lie in the
; documents folder and stay. /S installs silently.
Unicode true
!include "MUI2.nsh"

Name "Korvi ${VERSION}"
OutFile "${AUSGABE}"
InstallDir "$PROGRAMFILES64\Korvi"
InstallDirRegKey HKLM "Software\Korvi" "Ordner"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvi"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\korvi.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Korvi"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${QUELLE}\*.*"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"
  CreateShortcut "$SMPROGRAMS\Korvi.lnk" "$INSTDIR\korvi.exe"
  CreateShortcut "$DESKTOP\Korvi.lnk" "$INSTDIR\korvi.exe"
  WriteRegStr HKLM "Software\Korvi" "Ordner" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "Korvi"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\korvi.exe"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Korvi.lnk"
  Delete "$DESKTOP\Korvi.lnk"
  ; Only the program folder: korvi.db, the images and the backups lie in the user's documents folder.
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "${UNINST_KEY}"
  DeleteRegKey HKLM "Software\Korvi"
SectionEnd
