--@ expect rows
--@ param IdGrupoFuncProg int -1
IF -1 = :IdGrupoFuncProg
   SELECT IdGrupoFuncProg = -1,
          IdFuncProg = -1,
          DescricaoFP = CAST('*' AS VARCHAR(50))
ELSE
   SELECT IdGrupoFuncProg = -1,
          IdFuncProg = -1,
          DescricaoFP = CAST('*' AS VARCHAR(50))
   UNION ALL
   SELECT FP.IdGrupoFuncProg,
          FP.IdFuncProg,
          FP.Descricao AS DescricaoFP
   FROM tFuncProg AS FP
   WHERE FP.IdGrupoFuncProg = :IdGrupoFuncProg
   ORDER BY DescricaoFP