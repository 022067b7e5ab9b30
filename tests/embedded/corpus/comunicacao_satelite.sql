--@ expect rows
--@ param DataInicial datetime period-start
--@ param DataFinal datetime period-end
--@ param Veic str query:SELECT Veiculo FROM tLogSatelite WHERE Veiculo IS NOT NULL AND IdTransp IN (SELECT IDTransp FROM tTransp) LIMIT 1
--@ param Transp str query:SELECT t.Transportadora FROM tVeiculo v JOIN tTransp t ON t.IDTransp = v.IDTransp WHERE v.Veiculo = (SELECT Veiculo FROM tLogSatelite WHERE Veiculo IS NOT NULL AND IdTransp IN (SELECT IDTransp FROM tTransp) LIMIT 1)
select T.Transportadora,
       LS."Número de Série",
       LS."Id Satélite",
       LS."IdTransp",
       LS."IdFrota",
       LS."Veiculo",
       LS."Cod_Operadora",
       LS."Operadora",
       LS."IdSequencia",
       LS."DatahoraLES",
       LS."DataHoraCentral",
       LS."MessageID",
       LS."Tipo_Comunicacao",
       LS."Tipo",
       Descricao = CAST(LS."Descricao" AS VARCHAR(255))
from vwLogSatelite as LS
left join tTransp as T on LS.IdTransp = T.IdTransp
where {{Transp:Transportadora = :Transp AND }}{{Veic:Veiculo = :Veic AND }}{{SemSatamatics:Cod_Operadora <> 3 AND }}{{SemIridium:Cod_Operadora <> 2 AND }}{{SemSecTrack:Cod_Operadora <> 1 AND }}{{SemSkyWave:Cod_Operadora <> 0 AND }}{{Tipo=|Tipo_Comunicacao = 1 AND |Tipo_Comunicacao = 0 AND }}
      DataHoraCentral BETWEEN :DataInicial AND :DataFinal
order by T.Transportadora, LS.Veiculo, LS.DataHoraCentral