REM mirror-pascal: mirrors every entity of the drawing about a line through two points (Pascal)
@echo off
REM #jww
REM #cd
REM #hf
REM #zs
REM #zc
REM #zz
REM #zw
REM #gn
REM #c First point of the mirror line (X,Y)
REM #c Second point of the mirror line (X,Y)
REM #e
start /w mirror-pascal.exe %1 %2 %3 %4
