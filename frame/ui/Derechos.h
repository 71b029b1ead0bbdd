#pragma once
// The five rights a login holds in GN_USUARIO, and the toolbar buttons they open.
#include <QString>

class QToolBar;

// derecho: "ADM", "OPE", "AUT", "IMP" or "COS". indices: "" to enable the buttons the right opens
// by key, or positions counted from 1 each followed by a comma ("6,9,10,"). Never disables.
bool Valida_Acceso(const QString& derecho, QToolBar* barra = nullptr, const QString& indices = {});
