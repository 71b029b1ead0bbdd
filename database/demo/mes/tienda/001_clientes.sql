-- The store's customers at the price level the centre gives their clients, as the start of day
-- brings them: the distributor at the wholesale level, the others at the public one.
UPDATE PV_CLIENTE SET CODIGO_NIVEL_PRECIO = CASE CODIGO_CLIENTE WHEN 1 THEN 'MAY' ELSE 'PUB' END
 WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE IN (1, 2, 3) AND CODIGO_NIVEL_PRECIO IS NULL;
