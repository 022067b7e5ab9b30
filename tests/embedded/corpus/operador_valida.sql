--@ expect rows
--@ param pOperador str operador
--@ param pSenha str digest:operador
--@ param pNome str ESTACAO-01
exec spValidaUsuario :pOperador, :pSenha, :pNome