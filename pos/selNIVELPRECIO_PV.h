#pragma once
// The store's price levels (PV_NIVEL_PRECIO), for a store that keeps its own catalogues.
#include "masters/FormaNivelPrecio.h"

class selNIVELPRECIO_PV final : public FormaNivelPrecio {
    Q_OBJECT
public:
    explicit selNIVELPRECIO_PV(QWidget* parent = nullptr);
};
