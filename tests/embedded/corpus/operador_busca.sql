--@ expect rows
--@ param pOperador str OPERADOR
Select * From      tUsuario    AS tu (nolock) left join tUsuarioMaq As um (nolock) ON (um.idusuario = tu.idusuario) where (Upper(tu.Login) = Upper(:pOperador)) AND (tu.Status <> 253) Order By um.DataHoraLogin Desc