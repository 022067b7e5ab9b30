--@ expect runs
--@ param IdUsuario int 3
exec spScanLogin :IdUsuario