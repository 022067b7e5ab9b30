--@ expect rows
--@ param Data1 datetime period-start
--@ param Data2 datetime period-end
select u.*, AvgLogin.TMedioLogin, LastLogin, LastLogoff
from tUsuario as u left join
     (
       select IdUsuario, LastLogin = max(DataHoraLogin), LastLogoff = max(DataHoraLogoff), cast(avg(cast((DataHoraLogoff - DataHoraLogin) as float)) as datetime) as TMedioLogin
       from tUsuarioMaq
       where StatusLogoff = 1 and 
             not DataHoraLogoff is null and
             DataHoraLogin between :Data1 and :Data2
       group by idusuario
     ) as AvgLogin on u.IdUsuario = AvgLogin.IdUsuario
order by u.Nome