@echo off
call C:\CHKFORCD.CMD
echo earlier

