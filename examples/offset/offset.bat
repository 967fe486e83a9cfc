REM offset: moves every entity of the drawing by DX, DY
@echo off
REM #jww
REM #cd
REM #hf
REM #zs
REM #zc
REM #zz
REM #zw
REM #gn
REM #c Offset in X (DX)
REM #c Offset in Y (DY)
REM #e
start /w offset.exe %1 %2
