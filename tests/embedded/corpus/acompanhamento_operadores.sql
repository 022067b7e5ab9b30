--@ expect rows
--@ param Data1 datetime period-start
--@ param Data2 datetime period-end
select u.*, AvgAlerta.TMedio as TMedioAlerta, AvgAlarme.TMedio as TMedioAlarme, AvgBloqueio.TMedio as TMedioBloqueio, AvgMsg.TMedio as TMedioMsg, AvgAut.TMedio as TMedioAut
from tUsuario as u
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tExcecao as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where idusuabertura = idusufechamento and excecao = 2 and datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgAlerta on u.IdUsuario = AvgAlerta.IdUsuAbertura
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tExcecao as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where idusuabertura = idusufechamento and excecao = 3 and datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgAlarme on u.IdUsuario = AvgAlarme.IdUsuAbertura
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tExcecao as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where idusuabertura = idusufechamento and excecao = 4 and datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgBloqueio on u.IdUsuario = AvgBloqueio.IdUsuAbertura
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tAutorizacao as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where idusuabertura = idusufechamento and datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgAut on u.IdUsuario = AvgAut.IdUsuAbertura
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tMensagemRec as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgMsg on u.IdUsuario = AvgMsg.IdUsuAbertura
order by Nome