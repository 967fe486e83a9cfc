REM frame: draws a rectangle around the drawing, a margin away from it
@echo off
REM #jww
REM #cd
REM #hf
REM #zs
REM #zc
REM #zz
REM #zw
REM #gn
REM #c Margin
REM #e
start /w frame.exe %1
