-- The central store's cashier authorises at the till with codes of its own, so that the code check
-- can be tried: a discount code (a customer's or a product's discount) and an annulment code, kept
-- as the store keeps every code, a salted hash. Given after the month, whose sales asked for none.
UPDATE PV_USUARIO
   SET CODIGO_DESCUENTO = PV_CIFRA_CODIGO('1357'),
       CODIGO_ANULACION = PV_CIFRA_CODIGO('2468')
 WHERE USUARIO = :'kvl_cajero'
   AND EXISTS (SELECT 1 FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01');
