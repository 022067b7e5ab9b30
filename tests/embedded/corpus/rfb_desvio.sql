--@ expect rows
--@ param Date1 datetime period-start
--@ param Date2 datetime period-end
--@ param Veic str %%
select distinct
       t3.Rastreador as QRLCODIGORASTREADOR,
       t2.DataHoraEm as QRLDATAHORADESVIO,
       '-' as QRLTEMPORETORNOROTA,
       '-' as QRLDISTANCIAFORAROTA,
       t2.Latitude as QRLLATITUDEINICIODESVIO,
       t2.Longitude as QRLLOGITUDEINICIODESVIO,
       '-' as QRLLATITUDEFIMDESVIO,
       '-' as QRLLOGITUDEFIMDESVIO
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
 order by QRLCODIGORASTREADOR, QRLDATAHORADESVIO, QRLLATITUDEINICIODESVIO, QRLLOGITUDEINICIODESVIO