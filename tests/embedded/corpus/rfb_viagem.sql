--@ expect rows
--@ param Date1 datetime period-start
--@ param Date2 datetime period-end
--@ param Veic str %%
select distinct
       v.Rastreador as QRLCODIGORASTREADOR,
       v.DataHoraEm as QRLDATAHORAINICIO,
       v.Chegada as QRLDATAHORACHEGADA,
       v.Placas as QRLPLACAVEICULO,
       '-' as QRLPLACAREBOQUE,
       v.Localizacao as QRLCOORDENADAINICIO,
       isnull(nullif(rtrim(v.LocalChegada), ''), 'Indefinida') as QRLCOORDENADAFIM,
       case when datediff(second, v.DataHoraEm, v.Chegada) / 3600 < 10 then '0' else '' end + cast(datediff(second, v.DataHoraEm, v.Chegada) / 3600 as varchar(10)) + ':' + right('0' + cast(datediff(second, v.DataHoraEm, v.Chegada) / 60 % 60 as varchar(2)), 2) + ':' + right('0' + cast(datediff(second, v.DataHoraEm, v.Chegada) % 60 as varchar(2)), 2) as QRLTEMPOGASTO,
       case when v.OdometroChegada >= v.Odometro then cast(v.OdometroChegada - v.Odometro as varchar(12)) else '-' end as QRLDISTANCIAPERCORRIDA,
       cast(v.Paradas as varchar(10)) as QRLTOTALPARADAS,
       case when v.SegundosParados / 3600 < 10 then '0' else '' end + cast(v.SegundosParados / 3600 as varchar(10)) + ':' + right('0' + cast(v.SegundosParados / 60 % 60 as varchar(2)), 2) + ':' + right('0' + cast(v.SegundosParados % 60 as varchar(2)), 2) as QRLTOTALTEMPOPARADAS
  from ( select p.*,
                ( select min(c.Localizacao) from tTeleEvento c (NOLOCK) where c.IDTerminal = p.IDTerminal and c.DataHoraEm = p.Chegada and c.Ignicao = 0 ) as LocalChegada,
                ( select min(c.Odometro) from tTeleEvento c (NOLOCK) where c.IDTerminal = p.IDTerminal and c.DataHoraEm = p.Chegada and c.Ignicao = 0 ) as OdometroChegada,
                ( select count(*) from tTeleEvento s (NOLOCK) where s.IDTerminal = p.IDTerminal and s.DataHoraEm > p.DataHoraEm and s.DataHoraEm < p.Chegada and s.Velocidade = 0 and ( select top 1 n.Velocidade from tTeleEvento n (NOLOCK) where n.IDTerminal = s.IDTerminal and n.DataHoraEm > s.DataHoraEm order by n.DataHoraEm ) between 1 and 254 ) as Paradas,
                ( select isnull(sum(datediff(second, x.Parada, x.Seguinte)), 0) from ( select s.DataHoraEm as Parada, ( select min(n.DataHoraEm) from tTeleEvento n (NOLOCK) where n.IDTerminal = s.IDTerminal and n.DataHoraEm > s.DataHoraEm ) as Seguinte from tTeleEvento s (NOLOCK) where s.IDTerminal = p.IDTerminal and s.DataHoraEm > p.DataHoraEm and s.DataHoraEm < p.Chegada and s.Velocidade = 0 and exists ( select * from tTeleEvento m (NOLOCK) where m.IDTerminal = s.IDTerminal and m.DataHoraEm > s.DataHoraEm and m.DataHoraEm < p.Chegada and m.Velocidade between 1 and 254 ) ) x ) as SegundosParados
           from ( select t3.Rastreador, t3.Placas, t2.IDTerminal, t2.DataHoraEm, t2.Localizacao, t2.Odometro,
                         ( select min(t22.DataHoraEm) from tTeleEvento t22 (NOLOCK) where t22.IDTerminal = t2.IDTerminal and t22.DataHoraEm > t2.DataHoraEm and t22.Ignicao = 0 ) as Chegada
  from tTeleEvento t2 (NOLOCK)
       inner join tVeiculo t3 (NOLOCK) on t2.IDTerminal = t3.IDTerminal
       inner join tTransp t4 (NOLOCK) on t3.IDTransp = t4.IDTransp
 where exists ( select * from tUsuarioVeiculo tu (NOLOCK) where tu.IdTerminal = t2.IDTerminal )
   and t2.Evento in ( 0, 1 )
   and t2.DataHoraEm BETWEEN :Date1 AND :Date2
   and t3.Placas is not null
   and t3.Veiculo like :Veic
   and t2.Ignicao = 1
   and ( select min(t22.DataHoraEm) from tTeleEvento t22 (NOLOCK) where t22.IDTerminal = t2.IDTerminal and t22.DataHoraEm > t2.DataHoraEm and t22.Ignicao = 0 ) is not null
                ) p ) v
 order by QRLCODIGORASTREADOR, QRLDATAHORAINICIO, QRLDATAHORACHEGADA, QRLPLACAVEICULO, QRLCOORDENADAINICIO, QRLCOORDENADAFIM