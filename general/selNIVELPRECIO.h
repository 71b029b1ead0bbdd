#pragma once
// The company's price levels (GN_NIVEL_PRECIO), with a short description and a state.
#include "masters/FormaNivelPrecio.h"

class selNIVELPRECIO final : public FormaNivelPrecio {
    Q_OBJECT
public:
    explicit selNIVELPRECIO(QWidget* parent = nullptr);
};
