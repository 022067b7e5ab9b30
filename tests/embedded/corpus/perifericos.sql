--@ expect rows
select vp.idTerminal, v.Veiculo, vp.ns periferico, vp.id zona, vp.dhCadastro, tp.descricao from tVeiculoPerifericos vp
join tVeiculo v on v.idTerminal = vp.idTerminal
join tTipoPerifericos tp on vp.tipo = tp.tipo
order by vp.idTerminal, vp.id