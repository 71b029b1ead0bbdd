-- A product's decimals are those the central product types allow: quantities and prices are
-- kept with five decimals, and the till sizes its quantity box by them.
ALTER TABLE PV_PRODUCTO
    DROP CONSTRAINT pv_producto_decimales_cantidad_check,
    DROP CONSTRAINT pv_producto_decimales_precio_check,
    ADD CONSTRAINT PV_PRODUCTO_DECIMALES_CANTIDAD_RANGO CHECK (DECIMALES_CANTIDAD BETWEEN 0 AND 5),
    ADD CONSTRAINT PV_PRODUCTO_DECIMALES_PRECIO_RANGO CHECK (DECIMALES_PRECIO BETWEEN 0 AND 5);
