REM array: adds N copies of the drawing, each moved by an offset from the last
@echo off
REM #jww
REM #cd
REM #hf
REM #zs
REM #zc
REM #zz
REM #zw
REM #gn
REM #c Number of copies
REM #c Offset between copies (DX,DY)
REM #e
start /w array.exe %1 %2 %3
