--@ expect rows
--@ param Date1 datetime period-start
--@ param Date2 datetime period-end
--@ param Veic str %%
select distinct
       t3.Rastreador as QRLCODIGORASTREADOR,
       t5.Descricao as QRLTIPOALERTA,
       t2.DataHoraEm as QRLDATAHORAALERTA,
       t2.Latitude as QRLLATITUDEALERTA,
       t2.Longitude as QRLLONGITUDEALERTA
  from tTeleEvento t2 (NOLOCK)
       inner join tVeiculo t3 (NOLOCK) on t2.IDTerminal = t3.IDTerminal
       inner join tTransp t4 (NOLOCK) on t3.IDTransp = t4.IDTransp
       inner join tEvento t5 (NOLOCK) on t5.Evento = t2.Evento
 where exists ( select * from tUsuarioVeiculo tu (NOLOCK) where tu.IdTerminal = t2.IDTerminal )
   and t2.Evento in ( 0, 1 )
   and t2.DataHoraEm BETWEEN :Date1 AND :Date2
   and t3.Placas is not null
   and t3.Veiculo like :Veic
   and t5.Tratavel = 'S'
 order by QRLCODIGORASTREADOR, QRLDATAHORAALERTA, QRLTIPOALERTA, QRLLATITUDEALERTA, QRLLONGITUDEALERTA