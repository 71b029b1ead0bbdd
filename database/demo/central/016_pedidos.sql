-- What the demo company needs to take sales orders: each demo client priced at a level the price
-- list has prices for (without one the lowest level, distributors', is taken and has none), the
-- distributor at the wholesale level and the others at the public one.
UPDATE GN_CLIENTE
   SET CODIGO_NIVEL_PRECIO = CASE WHEN CODIGO_CLIENTE = 1 THEN 'MAY' ELSE 'PUB' END
 WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE IN (1, 2, 3, 8) AND CODIGO_NIVEL_PRECIO IS NULL;
