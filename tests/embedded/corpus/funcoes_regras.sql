--@ expect rows
--@ param IdFuncProg int query:SELECT IdFuncProg FROM tRegra WHERE Criterio <> 0 ORDER BY IdRegra LIMIT 1
SELECT R.IdRegra,
       R.Descricao,
       R.IdFuncProg,
       R.Criterio,
       DescricaoCriterio = CASE R.Criterio
          WHEN 0 THEN 'Sempre executar as Reações Automátias (Não considerar Condições de Teste)'
          WHEN 1 THEN
             CASE R.TempoValidacao
                WHEN 0 THEN 'Se pelo menos uma das Condições de Teste for verdadeira, executar as Reações Automáticas'
                ELSE 'Se por ' + CAST(R.TempoValidacao AS VARCHAR) + ' segundos, PELO MENOS UMA das Condições de Teste for verdadeira, executar as Reações Automáticas'
             END
          WHEN 2 THEN
             CASE R.TempoValidacao
                WHEN 0 THEN 'Se todas as Condições de Teste forem verdadeiras, executar as Reações Automáticas'
                ELSE 'Se por ' + CAST(R.TempoValidacao AS VARCHAR) + ' segundos, TODAS as Condições de Teste forem verdadeiras, executar as Reações Automáticas'
             END
          ELSE 'Critério não especificado'
       END
FROM tRegra AS R
WHERE R.IdFuncProg = :IdFuncProg