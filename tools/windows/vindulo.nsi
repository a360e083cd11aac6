; The installer of Vindulo for Windows. Made by build.sh with
;   makensis -DVERSION=… -DSTAGE=<the zip's folder> -DFILELIST=<Delete lines> -DICON=… -DOUTFILE=…
; Installs into Program Files with a start-menu entry and an uninstaller. The settings
; and own tuners of an installed Vindulo live in %APPDATA%\Vindulo, which neither the
; installer nor the uninstaller touches.
; A 64-bit installer: Vindulo is 64-bit only, and so is a wine without 32-bit support.
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

!define APPKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vindulo"

Name "Vindulo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vindulo"
InstallDirRegKey HKLM "Software\Vindulo" "InstallDir"
RequestExecutionLevel admin
Icon "${ICON}"
UninstallIcon "${ICON}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=2068 "ProductName" "Vindulo"
VIAddVersionKey /LANG=2068 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2068 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2068 "FileDescription" "Installasjon av Vindulo ${VERSION}"
VIAddVersionKey /LANG=2068 "LegalCopyright" "GPL-3.0-or-later"
VIAddVersionKey /LANG=2068 "CompanyName" "Vindulo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LISENS.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Norwegian"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "Vindulo"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  ; Tells Vindulo that it is installed: settings and own tuners go to %APPDATA%\Vindulo.
  FileOpen $0 "$INSTDIR\installert.txt" w
  FileWrite $0 "Vindulo er installert her. Innstillingene og egne tunere ligger i %APPDATA%\Vindulo.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\Avinstaller.exe"
  CreateDirectory "$SMPROGRAMS\Vindulo"
  CreateShortCut "$SMPROGRAMS\Vindulo\Vindulo.lnk" "$INSTDIR\vindulo.exe" "" "$INSTDIR\vindulo.exe" 0
  CreateShortCut "$SMPROGRAMS\Vindulo\Avinstaller Vindulo.lnk" "$INSTDIR\Avinstaller.exe"
  WriteRegStr HKLM "Software\Vindulo" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${APPKEY}" "DisplayName" "Vindulo ${VERSION}"
  WriteRegStr HKLM "${APPKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${APPKEY}" "Publisher" "Vindulo"
  WriteRegStr HKLM "${APPKEY}" "DisplayIcon" "$INSTDIR\vindulo.exe"
  WriteRegStr HKLM "${APPKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${APPKEY}" "UninstallString" '"$INSTDIR\Avinstaller.exe"'
  WriteRegStr HKLM "${APPKEY}" "QuietUninstallString" '"$INSTDIR\Avinstaller.exe" /S'
  WriteRegDWORD HKLM "${APPKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${APPKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; Only what the installer put there; the user's files in %APPDATA%\Vindulo stay.
  !include "${FILELIST}"
  Delete "$INSTDIR\installert.txt"
  Delete "$INSTDIR\Avinstaller.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Vindulo\Vindulo.lnk"
  Delete "$SMPROGRAMS\Vindulo\Avinstaller Vindulo.lnk"
  RMDir "$SMPROGRAMS\Vindulo"
  DeleteRegKey HKLM "${APPKEY}"
  DeleteRegKey HKLM "Software\Vindulo"
SectionEnd
