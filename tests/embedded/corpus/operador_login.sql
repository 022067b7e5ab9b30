--@ expect rows
--@ param POperador str operador
--@ param PSenha str digest:operador
--@ param PNome str ESTACAO-01
exec spLogin :POperador, :PSenha, :PNome