--@ expect rows
--@ param idSequencia int query:SELECT IdSequencia FROM tMacroRec LIMIT 1
Select *                    From tMacroRec As mr with (NOLOCK)  Where (mr.idSequencia = :idSequencia) 