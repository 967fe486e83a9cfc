REM mirror-python: mirrors every entity of the drawing about a line through two points (Python)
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
start /w python mirror.py %1 %2 %3 %4
