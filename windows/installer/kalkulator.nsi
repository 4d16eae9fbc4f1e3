; Kalkulator's installer: for the current user only, so no administrator
; rights; the program goes to %LOCALAPPDATA%\Programs\Kalkulator with a
; Start-menu shortcut and an uninstaller registered in the list of programs.
; CMake (windows/installer/CMakeLists.txt) passes VERSION, PROGRAM, ICON,
; LICENSE and OUTFILE with -D.
; A 64-bit installer for the 64-bit program (it also runs where only 64-bit
; programs can, such as Wine without its 32-bit half).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalkulator"

Name "Kalkulator"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kalkulator"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Kalkulator ${VERSION}"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

; NSIS's Polish texts put the bare name where Polish declines it ("Przed
; instalacją Kalkulator"); every text that names the program says
; "program Kalkulator" in its case.
!define SETUP_CAPTION "Instalator programu Kalkulator"
!define UNINSTALL_CAPTION "Deinstalator programu Kalkulator"
Caption "${SETUP_CAPTION}"
UninstallCaption "${UNINSTALL_CAPTION}"
; Modern UI gives every page the subcaption " ", which NSIS appends to the
; window's caption; each page puts the caption back as it is.
Function keepCaption
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${SETUP_CAPTION}"
FunctionEnd
Function un.keepCaption
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${UNINSTALL_CAPTION}"
FunctionEnd

!define MUI_PAGE_HEADER_SUBTEXT "Przed instalacją programu Kalkulator zapoznaj się z warunkami licencji."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Jeżeli akceptujesz warunki umowy, kliknij przycisk „Zgadzam się”, aby kontynuować. Musisz zaakceptować warunki umowy, aby zainstalować program Kalkulator."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW keepCaption
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MUI_PAGE_HEADER_SUBTEXT "Wybierz folder, w którym chcesz zainstalować program Kalkulator."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Instalator zainstaluje program Kalkulator w podanym poniżej folderze docelowym (możesz także kliknąć przycisk „Przeglądaj...” i wybrać inny folder). $_CLICK"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW keepCaption
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_SUBTEXT "Proszę czekać, trwa instalacja programu Kalkulator."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW keepCaption
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Kończenie pracy kreatora instalacji programu Kalkulator"
!define MUI_FINISHPAGE_TEXT "Program Kalkulator został zainstalowany na tym komputerze.$\r$\n$\r$\nKliknij przycisk „Zakończ”, aby zamknąć instalator."
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kalkulator.exe"
!define MUI_FINISHPAGE_RUN_TEXT "&Uruchom program Kalkulator"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW keepCaption
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_HEADER_TEXT "Odinstalowanie programu Kalkulator"
!define MUI_PAGE_HEADER_SUBTEXT "Usuń program Kalkulator z tego komputera."
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Program Kalkulator zostanie usunięty z następującego folderu. $_CLICK"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.keepCaption
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "Proszę czekać, trwa deinstalacja programu Kalkulator."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.keepCaption
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"
LangString ^DirBrowseText ${LANG_POLISH} "Wybierz folder instalacyjny programu Kalkulator:"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "Kalkulator"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator Kalkulatora"
VIAddVersionKey /LANG=${LANG_POLISH} "CompanyName" "Twórcy Kalkulatora"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "Copyright (c) 2026 The Kalkulator developers, MIT License"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"

Section "Kalkulator"
  SetOutPath "$INSTDIR"
  File "/oname=Kalkulator.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Kalkulator.lnk" "$INSTDIR\Kalkulator.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Kalkulator"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Twórcy Kalkulatora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kalkulator.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; The list of programs shows the size in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\Kalkulator.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files the user put there stay.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Kalkulator.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
