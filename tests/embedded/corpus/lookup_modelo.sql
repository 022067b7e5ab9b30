--@ expect rows
SELECT IdModTransicao = -1, DescricaoModelo = '*'
UNION ALL
SELECT MTDT.IdModTransicao,
       MTDT.Descricao AS DescricaoModelo
FROM tModTransicao AS MTDT
ORDER BY DescricaoModelo