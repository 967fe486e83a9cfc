REM relayer: moves every entity of the drawing to one layer group and layer
@echo off
REM #jww
REM #cd
REM #hf
REM #zs
REM #zc
REM #zz
REM #zw
REM #gn
REM #c Layer group (0..F)
REM #c Layer (0..F)
REM #e
start /w relayer.exe %1 %2
