; The Windows installer: installs Zarim for the current user, without elevation, into the user's
; programs folder, and adds a Start menu entry and an entry in the user's installed programs.
;
;   /S          silent: nothing on screen
;   /P          passive: the progress only, no questions
;   /UPDATE     an update: no questions; the files of the running program are replaced once it
;               has ended
;   /R          start Zarim when done, with the arguments after /ARGS
;   /ARGS ...   the rest of the command line, handed to the started program as it stands
;
; Built by makensis with VERSION, PROGRAMS (the folder of the two programs and the web view loader),
; ICON and OUTFILE defined.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include FileFunc.nsh
!include LogicLib.nsh
!include StrFunc.nsh
${StrStr}

!define PRODUCT "Zarim"
!define PUBLISHER "Zarim"
!define PROFILE "com.pelu.app"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The web view runtime's client entry and its download bootstrapper.
!define RUNTIME_CLIENT "Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
!define RUNTIME_BOOTSTRAPPER "https://go.microsoft.com/fwlink/p/?LinkId=2124703"
; How long an update waits for the old program to let go of its files, in tenths of a second.
!define RELEASE_WAIT 300

Name "${PRODUCT}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" ""

Var flags        ; the options before /ARGS, each between blanks
Var relaunchArgs ; what follows /ARGS
Var removeProfile

Page directory skipWhenUnattended
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Says why the install or removal stops: on screen unless silent, and on standard error.
!macro Refuse text
  Push "${text}"
  !ifdef __UNINSTALL__
    Call un.Refuse
  !else
    Call Refuse
  !endif
!macroend
!define Refuse "!insertmacro Refuse"

!macro RefuseFunction prefix
  Function ${prefix}Refuse
    Exch $0
    DetailPrint "$0"
    System::Call 'kernel32::GetStdHandle(i -12) p .r1'
    ${If} $1 != 0
      FileWrite $1 "$0$\r$\n"
    ${EndIf}
    MessageBox MB_OK|MB_ICONSTOP "$0" /SD IDOK
    Pop $0
    SetErrorLevel 2
    Abort
  FunctionEnd
!macroend
!insertmacro RefuseFunction ""
!insertmacro RefuseFunction "un."

; Waits, bounded, until no running program holds the file $0; answers in $0 whether it is free.
!macro WaitForReleaseFunction prefix
  Function ${prefix}WaitForRelease
    Push $1
    Push $2
    StrCpy $2 0
    ${Do}
      ${IfNot} ${FileExists} "$0"
        StrCpy $0 1
        ${Break}
      ${EndIf}
      ClearErrors
      FileOpen $1 "$0" a
      ${IfNot} ${Errors}
        FileClose $1
        StrCpy $0 1
        ${Break}
      ${EndIf}
      ${If} $2 >= ${RELEASE_WAIT}
        StrCpy $0 0
        ${Break}
      ${EndIf}
      Sleep 100
      IntOp $2 $2 + 1
    ${Loop}
    Pop $2
    Pop $1
  FunctionEnd
!macroend
!insertmacro WaitForReleaseFunction ""
!insertmacro WaitForReleaseFunction "un."

Function .onInit
  ${GetParameters} $0
  ${StrStr} $1 " $0 " " /ARGS "
  ${If} $1 == ""
    StrCpy $flags " $0 "
  ${Else}
    StrLen $2 " $0 "
    StrLen $3 $1
    IntOp $2 $2 - $3
    StrCpy $flags " $0" $2
    StrCpy $flags "$flags "
    StrCpy $relaunchArgs $1 "" 7
    StrCpy $relaunchArgs $relaunchArgs -1
  ${EndIf}
FunctionEnd

; Updates and passive installs ask nothing: they install where the installer installs.
Function skipWhenUnattended
  ${StrStr} $0 $flags " /UPDATE "
  ${StrStr} $1 $flags " /P "
  ${If} "$0$1" != ""
    Abort
  ${EndIf}
FunctionEnd

Function RuntimePresent
  ReadRegStr $0 HKLM "SOFTWARE\WOW6432Node\${RUNTIME_CLIENT}" "pv"
  ${If} $0 == ""
  ${OrIf} $0 == "0.0.0.0"
    ReadRegStr $0 HKCU "Software\${RUNTIME_CLIENT}" "pv"
  ${EndIf}
  ${If} $0 == "0.0.0.0"
    StrCpy $0 ""
  ${EndIf}
FunctionEnd

; Zarim cannot start without the web view runtime: fetched and installed silently when it is
; missing, and the install stops when that fails.
Function EnsureRuntime
  Call RuntimePresent
  ${If} $0 != ""
    Return
  ${EndIf}
  DetailPrint "Fetching the Microsoft Edge WebView2 Runtime, which ${PRODUCT} needs"
  InitPluginsDir
  StrCpy $1 "$PLUGINSDIR\MicrosoftEdgeWebview2Setup.exe"
  System::Call 'urlmon::URLDownloadToFileW(p 0, w "${RUNTIME_BOOTSTRAPPER}", w r1, i 0, p 0) i .r0'
  ${If} $0 != 0
    ${Refuse} "The Microsoft Edge WebView2 Runtime, which ${PRODUCT} needs, could not be fetched from ${RUNTIME_BOOTSTRAPPER}. Check the connection to the internet and run the installer again."
  ${EndIf}
  DetailPrint "Installing the Microsoft Edge WebView2 Runtime"
  ExecWait '"$1" /silent /install' $0
  Call RuntimePresent
  ${If} $0 == ""
    ${Refuse} "The Microsoft Edge WebView2 Runtime, which ${PRODUCT} needs, could not be installed. Run the installer again, or install the runtime from ${RUNTIME_BOOTSTRAPPER}."
  ${EndIf}
FunctionEnd

Section "${PRODUCT}"
  Call EnsureRuntime
  StrCpy $0 "$INSTDIR\zarim.exe"
  Call WaitForRelease
  ${If} $0 == 1
    StrCpy $0 "$INSTDIR\pelu-connector.exe"
    Call WaitForRelease
  ${EndIf}
  ${If} $0 != 1
    ${Refuse} "${PRODUCT} is still running. Close it and run the installer again."
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${PROGRAMS}\zarim.exe"
  File "${PROGRAMS}\pelu-connector.exe"
  File "${PROGRAMS}\WebView2Loader.dll"
  File "/oname=zarim.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext current
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zarim.exe" "" "$INSTDIR\zarim.ico" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zarim.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ${StrStr} $0 $flags " /R "
  ${If} $0 != ""
    Exec '"$INSTDIR\zarim.exe" $relaunchArgs'
  ${EndIf}
  ; Passive: the progress closes by itself when done.
  ${StrStr} $0 $flags " /P "
  ${If} $0 != ""
    SetAutoClose true
  ${EndIf}
SectionEnd

Function un.onInit
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
    "Also remove your ${PRODUCT} data on this computer (the signed-in session's offline copies and the web view's storage)?" \
    /SD IDNO IDNO keep
  StrCpy $removeProfile 1
  keep:
FunctionEnd

Section "Uninstall"
  StrCpy $0 "$INSTDIR\zarim.exe"
  Call un.WaitForRelease
  ${If} $0 != 1
    ${Refuse} "${PRODUCT} is still running. Close it and remove it again."
  ${EndIf}
  Delete "$INSTDIR\zarim.exe"
  Delete "$INSTDIR\pelu-connector.exe"
  Delete "$INSTDIR\WebView2Loader.dll"
  Delete "$INSTDIR\zarim.ico"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The folders the updater hands its downloads over in.
  FindFirst $0 $1 "$TEMP\zarim-update-*"
  ${DoWhile} $1 != ""
    RMDir /r "$TEMP\$1"
    FindNext $0 $1
  ${Loop}
  FindClose $0

  ${If} $removeProfile == 1
    RMDir /r "$LOCALAPPDATA\${PROFILE}"
  ${EndIf}
SectionEnd
