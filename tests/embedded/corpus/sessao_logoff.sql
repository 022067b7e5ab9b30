--@ expect runs
--@ param IdUsuario int 4
exec spLogoff  :IdUsuario, 1