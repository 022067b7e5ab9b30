--@ expect rows
--@ param IdUsuario int 3
select Nome, Login, Nivel, HabRel from tUsuario where IdUsuario = :IdUsuario