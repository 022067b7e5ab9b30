--@ expect rows
--@ param Date1 datetime period-start
--@ param Date2 datetime period-end
--@ param Veic str %%
select distinct
       v.Rastreador as QRLCODIGORASTREADOR,
       v.DataHoraEm as QRLDATAHORAPARADA,
       case when datediff(second, v.DataHoraEm, v.ProximaLigada) / 3600 < 10 then '0' else '' end + cast(datediff(second, v.DataHoraEm, v.ProximaLigada) / 3600 as varchar(10)) + ':' + right('0' + cast(datediff(second, v.DataHoraEm, v.ProximaLigada) / 60 % 60 as varchar(2)), 2) + ':' + right('0' + cast(datediff(second, v.DataHoraEm, v.ProximaLigada) % 60 as varchar(2)), 2) as QRLDURACAOPARADA,
       v.Latitude as QRLLATITUDEPARADA,
       v.Longitude as QRLLONGITUDEPARADA
  from ( select t3.Rastreador, t2.DataHoraEm, t2.Latitude, t2.Longitude,
                ( select min(t22.DataHoraEm) from tTeleEvento t22 (NOLOCK) where t22.IDTerminal = t2.IDTerminal and t22.DataHoraEm > t2.DataHoraEm and t22.Ignicao = 1 ) as ProximaLigada
  from tTeleEvento t2 (NOLOCK)
       inner join tVeiculo t3 (NOLOCK) on t2.IDTerminal = t3.IDTerminal
       inner join tTransp t4 (NOLOCK) on t3.IDTransp = t4.IDTransp
 where exists ( select * from tUsuarioVeiculo tu (NOLOCK) where tu.IdTerminal = t2.IDTerminal )
   and t2.Evento in ( 0, 1 )
   and t2.DataHoraEm BETWEEN :Date1 AND :Date2
   and t3.Placas is not null
   and t3.Veiculo like :Veic
   and t2.Ignicao = 1
       ) v
 order by QRLCODIGORASTREADOR, QRLDATAHORAPARADA, QRLLATITUDEPARADA, QRLLONGITUDEPARADA