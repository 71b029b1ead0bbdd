-- The centre's acknowledgement of the store's end-of-day batches: each start of day names the
-- batches the centre has consolidated, and a batch the store marked sent that a start of day loaded
-- after it did not name is sent again whole. Until then the batch keeps what it needs to be
-- written again exactly as it was sent.
--
-- FECHA_ACUSE: when a start of day first named the batch as consolidated (NULL: not yet).
-- INICIOS_SIN_ACUSE: the start-of-day loads since the batch was last carried that did not name it.
-- ENVIOS: how many times the batch was carried and marked; a batch opened again to be sent once
-- more is known by it, and is never abandoned for a newer one (its rows are marked sent already).
ALTER TABLE PV_LOTE_ENVIO
    ADD COLUMN FECHA_ACUSE       timestamp(0),
    ADD COLUMN INICIOS_SIN_ACUSE integer NOT NULL DEFAULT 0 CHECK (INICIOS_SIN_ACUSE >= 0),
    ADD COLUMN ENVIOS            integer NOT NULL DEFAULT 0 CHECK (ENVIOS >= 0);

-- Batches marked before the centre told the stores anything are taken as acknowledged: nothing
-- tells which of them it has, and sending them all again would hold back the store's new batches.
UPDATE PV_LOTE_ENVIO SET ENVIOS = 1, FECHA_ACUSE = FECHA_MARCA WHERE ESTADO_LOTE = 'M';

ALTER TABLE PV_LOTE_ENVIO
    ADD CONSTRAINT PV_LOTE_ENVIO_MARCADO_ENVIADO CHECK (ESTADO_LOTE <> 'M' OR ENVIOS > 0),
    ADD CONSTRAINT PV_LOTE_ENVIO_ACUSE_ENVIADO CHECK (FECHA_ACUSE IS NULL OR ENVIOS > 0);

-- The client rows a batch sends, as it sends them: the start of day deletes the store's sent
-- clients and reloads the centre's, so a batch written again from the database after a start of
-- day reads its clients here, not from PV_CLIENTE. Rows of earlier batches take the client as it
-- stands now; a row whose client is gone stays without them and is not written.
ALTER TABLE PV_LOTE_CLIENTE
    ADD COLUMN NOMBRE_FACTURA      varchar(80),
    ADD COLUMN DIRECCION_FACTURA   varchar(80),
    ADD COLUMN TELEFONO_CLIENTE    varchar(30),
    ADD COLUMN EXENTO_IVA          char(1),
    ADD COLUMN IVA_EN_PRECIO       char(1),
    ADD COLUMN DESCUENTO_CLIENTE   numeric(6,3),
    ADD COLUMN CODIGO_MONEDA       char(5),
    ADD COLUMN CODIGO_NIVEL_PRECIO char(5),
    ADD COLUMN PAGA_EN_CHEQUES     char(1);

UPDATE PV_LOTE_CLIENTE l
   SET NOMBRE_FACTURA = c.NOMBRE_FACTURA, DIRECCION_FACTURA = c.DIRECCION_FACTURA, TELEFONO_CLIENTE = c.TELEFONO_CLIENTE,
       EXENTO_IVA = c.EXENTO_IVA, IVA_EN_PRECIO = c.IVA_EN_PRECIO, DESCUENTO_CLIENTE = c.DESCUENTO_CLIENTE,
       CODIGO_MONEDA = c.CODIGO_MONEDA, CODIGO_NIVEL_PRECIO = c.CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES = c.PAGA_EN_CHEQUES
  FROM PV_CLIENTE c
 WHERE c.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND c.NIT_CLIENTE = l.NIT_CLIENTE AND c.CODIGO_CLIENTE = l.CODIGO_CLIENTE;

-- The batches that fixed an invoice: the till's annulment asks whether one of them was sent.
CREATE INDEX PV_LOTE_FACTURA_TRANSACCION ON PV_LOTE_FACTURA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO);
