--@ expect rows
--@ param DataInicial datetime period-start
--@ param DataFinal datetime period-end
--@ param Transp str query:SELECT t.Transportadora FROM tLogSatelite l JOIN tTransp t ON t.IDTransp = l.IdTransp LIMIT 1
select  IdTransp = isnull(T.IdTransp, 0),
        Transportadora = isnull(T.Transportadora,'(Transp. Desconhecida)'),
        IdTerminal = isnull(V.IdTerminal, 0), 
        Veiculo = isnull(V.Veiculo, '(Veic. Desconhecido)'),
        TerminalID = isnull(VD.TerminalID, 0),
        Operadora = case LS.cod_operadora
                        when 0 then 'SkyWave'
                        when 1 then 'SecTrack'
                        when 2 then 'Iridium'
                        when 3 then 'Satamatics'
                        else 'Desconhecida'
                    end,
        Tipo = case LS.tipo_comunicacao
                    when 1 then 'Telecomando'
                    when 0 then 'Teleevento'
               end,
        Total = LS.Qtd
from (select cod_operadora, "Número de Série", tipo_comunicacao, Qtd = count(*)
      from vwlogsatelite as L left join tTransp TT on L.IdTransp = TT.IdTransp
{{Transp=      where -- acrescentar codigo em runtime| where TT.Transportadora = :Transp and }}
            DataHoraCentral BETWEEN :DataInicial AND :DataFinal
      group by cod_operadora, "Número de Série", tipo_comunicacao) as LS
left join tVeiculo as V on LS."Número de Série" = V.IdTerminal
left join tTransp T on V.IdTransp = T.IdTransp
left join tVeicDPlus VD on LS."Número de Série" = VD.IdTerminal
order by Transportadora, Veiculo