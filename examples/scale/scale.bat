REM scale: scales every entity of the drawing about a base point
@echo off
REM #jww
REM #cd
REM #hf
REM #zs
REM #zc
REM #zz
REM #zw
REM #gn
REM #c Scale factor
REM #c Base point (X,Y)
REM #e
start /w scale.exe %1 %2 %3
