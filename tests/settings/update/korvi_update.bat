@echo off
title Varlonde — Update
echo Update wird angewendet, bitte kurz warten ...
ping -n 3 127.0.0.1 >nul
robocopy "@TEMP@\korvi_update\neu\Korvi" "C:\Programme\Korvi 100%%" /e /is /it /r:60 /w:1 >nul
if errorlevel 8 (
  echo.
  echo FEHLER: Kopieren fehlgeschlagen. App schliessen und Update erneut starten.
  pause
  exit /b 1
)
start "" "C:\Programme\Korvi 100%%\Korvi.exe"
rd /s /q "@TEMP@\korvi_update"
del "%~f0"