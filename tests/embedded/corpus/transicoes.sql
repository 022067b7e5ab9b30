--@ expect rows
SELECT MTDT.IdModTransicao,
     MTDT.Idtransicao,
     MTDT.IdFuncProg,
     GFP.IdGrupoFuncProg,
     MT.Descricao AS DescricaoModelo,
     CL.Classe,
     CL.Descricao AS DescricaoClasse,
     DT.Descricao AS DescricaoTransicao,
     GFP.Descricao + ': ' + FP.Descricao AS DescricaoFP
FROM tModTransicao_Def_Transicao AS MTDT
INNER JOIN tDef_Transicao AS DT ON MTDT.IdTransicao = DT.IdTransicao
INNER JOIN tModTransicao AS MT ON MTDT.IdModTransicao = MT.IdModTransicao
INNER JOIN tFuncProg AS FP ON MTDT.IdFuncProg = FP.IdFuncProg
INNER JOIN tDef_ClasseTransicao AS CL ON DT.Classe = CL.Classe
INNER JOIN tGrupoFuncProg AS GFP ON FP.IdGrupoFuncProg = GFP.IdGrupoFuncProg
{{Modelo=|WHERE MTDT.IdModTransicao = 2}}
ORDER BY MT.Descricao, CL.Descricao, DT.Descricao