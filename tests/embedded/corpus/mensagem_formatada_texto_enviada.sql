--@ expect rows
--@ param idSequencia int query:SELECT m.IdSequencia FROM tMensagemFormatadaEnv m WHERE m.Hash NOT IN (SELECT Hash FROM tCfgMacro) LIMIT 1
Select IdSequencia, Texto=Mensagem, Hash, StsConfReceb, IDMensagem From tMensagemFormatadaEnv As mr with (NOLOCK)  Where (mr.idSequencia = :idSequencia) 